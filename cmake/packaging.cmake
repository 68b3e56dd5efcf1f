# The release files, made by the normal build next to the binaries:
#   bramvel-<major>.<minor>-setup.exe  the NSIS installer (installer/)
#   bramvel-<major>.<minor>.zip        gen_bramvel.dll, the read-me texts and
#                                      the licence, for installing by hand
# and the tests that check both.

find_program(BRAMVEL_MAKENSIS makensis REQUIRED)
find_program(BRAMVEL_ZIP zip REQUIRED)
find_program(BRAMVEL_ICONV iconv REQUIRED)

set(BRAMVEL_RELEASE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(BRAMVEL_SETUP ${CMAKE_BINARY_DIR}/bramvel-${BRAMVEL_RELEASE_VERSION}-setup.exe)
set(BRAMVEL_RELEASE_ZIP ${CMAKE_BINARY_DIR}/bramvel-${BRAMVEL_RELEASE_VERSION}.zip)
set(BRAMVEL_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(BRAMVEL_README_JA ${CMAKE_SOURCE_DIR}/docs/readme-ja.txt)
set(BRAMVEL_README_EN ${CMAKE_SOURCE_DIR}/docs/readme-en.txt)

# The installer.
file(GLOB BRAMVEL_INSTALLER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/installer/*.nsi
     ${CMAKE_SOURCE_DIR}/installer/*.nsh)
add_custom_command(OUTPUT ${BRAMVEL_SETUP}
    COMMAND ${BRAMVEL_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
            -DVERSION=${BRAMVEL_RELEASE_VERSION}
            -DPLUGIN_DLL_SOURCE=$<TARGET_FILE:gen_bramvel>
            -DLICENSE_SOURCE=${BRAMVEL_LICENSE}
            -DOUTFILE=${BRAMVEL_SETUP}
            ${CMAKE_SOURCE_DIR}/installer/bramvel.nsi
    DEPENDS gen_bramvel $<TARGET_FILE:gen_bramvel> ${BRAMVEL_INSTALLER_SOURCES} ${BRAMVEL_LICENSE}
    COMMENT "Building the installer ${BRAMVEL_SETUP}"
    VERBATIM)
add_custom_target(bramvel_setup ALL DEPENDS ${BRAMVEL_SETUP})

# The zip. Its texts get Windows line ends; the Japanese read-me is turned
# into Shift_JIS (code page 932), which every Japanese Windows reads.
set(stage ${CMAKE_BINARY_DIR}/release)
set(windowsText ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake)
add_custom_command(OUTPUT ${BRAMVEL_RELEASE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${BRAMVEL_RELEASE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:gen_bramvel> ${stage}/gen_bramvel.dll
    COMMAND ${CMAKE_COMMAND} -DIN=${BRAMVEL_README_JA} -DOUT=${stage}/readme-ja.utf8 -P ${windowsText}
    COMMAND ${BRAMVEL_ICONV} -f UTF-8 -t CP932 -o ${stage}/readme-ja.txt ${stage}/readme-ja.utf8
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/readme-ja.utf8
    COMMAND ${CMAKE_COMMAND} -DIN=${BRAMVEL_README_EN} -DOUT=${stage}/readme-en.txt -P ${windowsText}
    COMMAND ${CMAKE_COMMAND} -DIN=${BRAMVEL_LICENSE} -DOUT=${stage}/LICENSE.txt -P ${windowsText}
    # -X leaves out the owner and extra time fields of the build machine.
    COMMAND ${BRAMVEL_ZIP} -q -X -j ${BRAMVEL_RELEASE_ZIP}
            ${stage}/gen_bramvel.dll ${stage}/readme-ja.txt ${stage}/readme-en.txt ${stage}/LICENSE.txt
    DEPENDS gen_bramvel $<TARGET_FILE:gen_bramvel> ${BRAMVEL_README_JA} ${BRAMVEL_README_EN}
            ${BRAMVEL_LICENSE} ${windowsText}
    COMMENT "Building the release zip ${BRAMVEL_RELEASE_ZIP}"
    VERBATIM)
add_custom_target(bramvel_zip ALL DEPENDS ${BRAMVEL_RELEASE_ZIP})

# Tests. The installer test runs the installer under Wine in the session
# that scripts/test.sh starts; it runs alone, because it shows a window of
# Winamp's class that any other program in the session would see.
# Its helpers: a stand-in for a running Winamp, and a driver that presses
# the installer's buttons.
foreach(helper fake_winamp nsis_driver)
    add_executable(${helper} tests/installer/${helper}.cpp)
    target_compile_options(${helper} PRIVATE ${BRAMVEL_WARNINGS})
    target_link_options(${helper} PRIVATE -static -static-libgcc -static-libstdc++)
    set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endforeach()

# Two halves, each well inside the time limit of a test: the silent runs,
# and the interactive ones that the driver steps through.
foreach(group silent interactive)
    add_test(NAME installer_${group}
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/installer/installer_test.sh
                ${BRAMVEL_SETUP} $<TARGET_FILE:gen_bramvel>
                $<TARGET_FILE:fake_winamp> $<TARGET_FILE:nsis_driver> ${group})
    set_tests_properties(installer_${group} PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
endforeach()

add_test(NAME release_zip
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/installer/release_zip_test.sh
            ${BRAMVEL_RELEASE_ZIP} ${BRAMVEL_RELEASE_VERSION} $<TARGET_FILE:gen_bramvel>
            ${BRAMVEL_README_JA} ${BRAMVEL_README_EN} ${BRAMVEL_LICENSE})
