# Script mode: copies the text file IN to OUT with each paragraph on one
# line, for a control that wraps lines itself (the installer's licence
# page): text wrapped at 80 columns would otherwise break a second time,
# mid-line, wherever the control is narrower. Paragraphs are separated by
# blank lines and stay so; lines end in CRLF.
#   cmake -DIN=file -DOUT=file -P paragraphs.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(STRIP "${text}" text)
string(ASCII 1 paragraphEnd)
string(REGEX REPLACE "\n\n+" "${paragraphEnd}" text "${text}")
string(REGEX REPLACE "\n[ \t]*" " " text "${text}")
string(REPLACE "${paragraphEnd}" "\r\n\r\n" text "${text}")
file(WRITE "${OUT}" "${text}\r\n")
