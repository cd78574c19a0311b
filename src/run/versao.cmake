# Writes the source file of Versao into OUT: the version given, and the revision of the source
# tree in SRC as git describes it, when SRC is a git checkout. The file is only rewritten when
# its text changes, so an unchanged revision costs no rebuild.
set(revisao "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SRC} describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE revisao OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    set(revisao "")
  endif()
endif()
set(texto "#include \"run/versao.h\"\n\nconst char *Versao::programa()\n{\n    return \"${VERSION}\";\n}\n\nconst char *Versao::revisao()\n{\n    return \"${revisao}\";\n}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} antigo)
else()
  set(antigo "")
endif()
if(NOT antigo STREQUAL texto)
  file(WRITE ${OUT} "${texto}")
endif()
