# Script mode: copies the text file IN to OUT with Windows line ends (CRLF),
# as Notepad and the other readers of a release zip expect.
#   cmake -DIN=file -DOUT=file -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
