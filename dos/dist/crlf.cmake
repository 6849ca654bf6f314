# cmake -DIN=<file> -DOUT=<file> -P crlf.cmake: copies a text file with DOS
# line ends (CR LF), as DOS editors and TYPE expect them. The sources keep
# LF and plain ASCII, which is code page 437 as it stands.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
