# Writes a C++ source file that holds a text file as a character array:
#   cmake -DOUT=file.cpp -DNAME=kName -DIN=file.js -P embed_text.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")vovoz4\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw string delimiter )vovoz4\"")
endif()
get_filename_component(base "${IN}" NAME)
file(WRITE "${OUT}.tmp" "// Generated from ${base}; edit that file, not this one.\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"vovoz4(${text})vovoz4\";\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
