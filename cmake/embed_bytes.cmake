# Writes the bytes of IN as a C++ array `kEmbeddedBytes` into the header OUT.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Made at build time from ${IN}.\n#pragma once\ninline constexpr unsigned char kEmbeddedBytes[] = {${bytes}};\n")
