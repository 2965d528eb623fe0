# Release binaries of a Windows build: every program and library is shipped
# without its symbol table and debug sections. Each link writes the debug
# information beside its binary first, as <binary>.debug, and the stripped
# binary names that file (.gnu_debuglink), where a debugger looks for it.
# The steps are part of the link rules of both languages, so no binary of
# the build is left out.
set(_split_debug_info
  " && ${CMAKE_OBJCOPY} --only-keep-debug <TARGET> <TARGET>.debug"
  " && ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=<TARGET>.debug <TARGET>")
string(CONCAT _split_debug_info ${_split_debug_info})
foreach(lang C CXX)
  string(APPEND CMAKE_${lang}_LINK_EXECUTABLE "${_split_debug_info}")
  string(APPEND CMAKE_${lang}_CREATE_SHARED_LIBRARY "${_split_debug_info}")
  string(APPEND CMAKE_${lang}_CREATE_SHARED_MODULE "${_split_debug_info}")
endforeach()
