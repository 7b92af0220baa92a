# Turns text files into one C++ source that holds their bytes, for code that
# must not depend on files beside the program at run time.
#   cmake -DOUTPUT=<file.cpp> -DFILES=<a|b|...> -DFUNCTION=<name> -DHEADER=<include> -P EmbedFiles.cmake
# The source defines `std::span<const EmbeddedFile> FUNCTION()` (declared in
# HEADER): each file's name without folder and its bytes, in the order given.
string(REPLACE "|" ";" files "${FILES}")
set(body "")
set(table "")
set(n 0)
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  file(READ "${f}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "constexpr char kFile${n}[] = {${bytes}0x00};\n")
  string(APPEND table "    {\"${name}\", std::string_view(kFile${n}, ${size})},\n")
  math(EXPR n "${n} + 1")
endforeach()
set(text "// Generated at build time from the files named below; edit those instead.\n")
string(APPEND text "#include \"${HEADER}\"\n\nnamespace {\n${body}constexpr EmbeddedFile kFiles[] = {\n${table}};\n}  // namespace\n\n")
string(APPEND text "std::span<const EmbeddedFile> ${FUNCTION}() { return kFiles; }\n")
# Rewrite only on change, so an unchanged set does not recompile.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
