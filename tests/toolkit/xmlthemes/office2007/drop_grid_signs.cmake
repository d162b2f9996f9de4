# Writes a style document without its grid header's sign colours (the ALL_AREA element), as a
# user's style that predates them would be: cmake -DIN=doc.xml -DOUT=copy.xml -P drop_grid_signs.cmake
file(READ "${IN}" text)
string(REGEX REPLACE "[ \t]*<ALL_AREA>.*</ALL_AREA>[ \t]*\r?\n" "" stripped "${text}")
if(stripped STREQUAL text)
  message(FATAL_ERROR "${IN} has no ALL_AREA element")
endif()
file(WRITE "${OUT}" "${stripped}")
