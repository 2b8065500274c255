# Writes a C++ source that holds a compiled catalogue's bytes as an array, so
# that each program carries its texts inside it.
# -D INPUT=file.mo -D OUTPUT=source.cpp -D SYMBOL=name
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "#include <cstddef>\nextern const unsigned char ${SYMBOL}[] = {\n${bytes}};\nextern const std::size_t ${SYMBOL}Size = sizeof ${SYMBOL};\n")
