; The installer's and the uninstaller's own texts, in Japanese and English.
; Windows' user interface language picks one; Japanese is the default.
; Message boxes add the installer's caption; the buttons are Windows' own.

LangString DirectoryTop ${LANG_JAPANESE} "bramvel を Winamp の Plugins フォルダにインストールします。Winamp をインストールしたフォルダ (winamp.exe のあるフォルダ) を選んでください。"
LangString DirectoryTop ${LANG_ENGLISH} "Setup will install bramvel into the Plugins folder of Winamp. Choose the folder where Winamp is installed (the folder that holds winamp.exe)."

LangString NoWinampHere ${LANG_JAPANESE} "このフォルダに winamp.exe が見つかりません:$\r$\n$INSTDIR$\r$\n$\r$\nWinamp のフォルダでなければプラグインは読み込まれません。このフォルダにインストールしますか?"
LangString NoWinampHere ${LANG_ENGLISH} "There is no winamp.exe in this folder:$\r$\n$INSTDIR$\r$\n$\r$\nWinamp loads the plug-in only from its own folder. Install into this folder anyway?"

LangString WinampRunningInstall ${LANG_JAPANESE} "Winamp が起動しています。Winamp を終了してから [再試行] を押してください。$\r$\n[キャンセル] を押すとインストールを中止します。"
LangString WinampRunningInstall ${LANG_ENGLISH} "Winamp is running. Close Winamp, then press Retry.$\r$\nPress Cancel to stop the installation."

LangString PluginInUseInstall ${LANG_JAPANESE} "次のファイルを置き換えられません:$\r$\n$INSTDIR\Plugins\${PLUGIN_DLL}$\r$\n$\r$\nWinamp などのプログラムが使用しています。そのプログラムを終了してから [再試行] を押してください。$\r$\n[キャンセル] を押すとインストールを中止します。"
LangString PluginInUseInstall ${LANG_ENGLISH} "This file cannot be replaced:$\r$\n$INSTDIR\Plugins\${PLUGIN_DLL}$\r$\n$\r$\nWinamp or another program is using it. Close that program, then press Retry.$\r$\nPress Cancel to stop the installation."

LangString InstallCancelled ${LANG_JAPANESE} "インストールを中止しました。"
LangString InstallCancelled ${LANG_ENGLISH} "The installation was cancelled."

LangString UninstallerNotWritten ${LANG_JAPANESE} "アンインストーラを書き込めませんでした:$\r$\n$INSTDIR\Plugins\${UNINSTALLER}"
LangString UninstallerNotWritten ${LANG_ENGLISH} "The uninstaller could not be written:$\r$\n$INSTDIR\Plugins\${UNINSTALLER}"

LangString WinampRunningUninstall ${LANG_JAPANESE} "Winamp が起動しています。Winamp を終了してから [再試行] を押してください。$\r$\n[キャンセル] を押すとアンインストールを中止します。"
LangString WinampRunningUninstall ${LANG_ENGLISH} "Winamp is running. Close Winamp, then press Retry.$\r$\nPress Cancel to stop removing bramvel."

LangString PluginInUseUninstall ${LANG_JAPANESE} "次のファイルを削除できません:$\r$\n$INSTDIR\${PLUGIN_DLL}$\r$\n$\r$\nWinamp などのプログラムが使用しています。そのプログラムを終了してから [再試行] を押してください。$\r$\n[キャンセル] を押すとアンインストールを中止します。"
LangString PluginInUseUninstall ${LANG_ENGLISH} "This file cannot be removed:$\r$\n$INSTDIR\${PLUGIN_DLL}$\r$\n$\r$\nWinamp or another program is using it. Close that program, then press Retry.$\r$\nPress Cancel to stop removing bramvel."

LangString UninstallCancelled ${LANG_JAPANESE} "アンインストールを中止しました。何も削除していません。"
LangString UninstallCancelled ${LANG_ENGLISH} "Removing bramvel was cancelled. Nothing has been removed."

LangString RemoveSettings ${LANG_JAPANESE} "bramvel の設定ファイルも削除しますか?$\r$\n$INSTDIR\${PLUGIN_INI}$\r$\n$\r$\n[いいえ] を押すと設定を残します。もう一度インストールすると、その設定のまま使えます。"
LangString RemoveSettings ${LANG_ENGLISH} "Remove the settings file of bramvel too?$\r$\n$INSTDIR\${PLUGIN_INI}$\r$\n$\r$\nPress No to keep the settings; they are used again when bramvel is installed again."
