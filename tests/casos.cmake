# Registers every case of a test program as a test of its own, named <program>.<case>, so that
# `ctest -R` picks one. Run after each build of the program as
#   cmake -DPROGRAMA=<exe> -DNOME=<name> -DTIPO=qtest|gtest -DCASAS=<homes> -DSAIDA=<file> -P casos.cmake
# The cases are listed by the program itself (QtTest's -functions, GoogleTest's
# --gtest_list_tests); each runs in a home folder of its own, also its working folder and where
# the settings go, so that cases running at once never share a file.

set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{LC_ALL} C.UTF-8)
# Listing is not a test run: a sanitizer build reports the toolkit's objects left at exit only
# under the suite's own suppressions.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
if(TIPO STREQUAL "qtest")
  execute_process(COMMAND ${PROGRAMA} -functions OUTPUT_VARIABLE lista RESULT_VARIABLE estado
                  ERROR_QUIET TIMEOUT 120)
else()
  execute_process(COMMAND ${PROGRAMA} --gtest_list_tests OUTPUT_VARIABLE lista
                  RESULT_VARIABLE estado ERROR_QUIET TIMEOUT 120)
endif()
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "${NOME}: its cases could not be listed (${estado})")
endif()

string(REPLACE "\n" ";" linhas "${lista}")
set(casos "")
set(grupo "")
foreach(linha ${linhas})
  if(TIPO STREQUAL "qtest")
    if(linha MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
      list(APPEND casos ${CMAKE_MATCH_1})
    endif()
  else()
    # "Suite." on a line of its own, then "  Case", each perhaps followed by a comment.
    string(REGEX REPLACE "[ ]*#.*" "" linha "${linha}")
    if(linha MATCHES "^([^ ]+)\\.$")
      set(grupo ${CMAKE_MATCH_1})
    elseif(linha MATCHES "^  ([^ ]+)$")
      list(APPEND casos "${grupo}.${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(NOT casos)
  message(FATAL_ERROR "${NOME}: no case listed")
endif()

set(texto "")
foreach(caso ${casos})
  set(teste "${NOME}.${caso}")
  string(REPLACE "/" "_" pasta "${teste}")
  set(casa "${CASAS}/${pasta}")
  file(MAKE_DIRECTORY "${casa}")
  if(TIPO STREQUAL "qtest")
    set(comando "[==[${PROGRAMA}]==] [==[${caso}]==]")
  else()
    set(comando "[==[${PROGRAMA}]==] [==[--gtest_filter=${caso}]==]")
  endif()
  string(APPEND texto "add_test([==[${teste}]==] ${comando})\n"
    "set_tests_properties([==[${teste}]==] PROPERTIES ENVIRONMENT "
    "[==[HOME=${casa};XDG_CONFIG_HOME=${casa}/.config;QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8]==] "
    "WORKING_DIRECTORY [==[${casa}]==] TIMEOUT 600 LABELS [==[${NOME}]==])\n")
  # A QtTest case that skips as a whole (QSKIP outside a data row) is reported skipped, with
  # its reason in the output, not passed.
  if(TIPO STREQUAL "qtest")
    string(APPEND texto "set_tests_properties([==[${teste}]==] PROPERTIES SKIP_REGULAR_EXPRESSION "
      "[==[SKIP   : [A-Za-z0-9_]+::${caso}\\(\\) ]==])\n")
  endif()
endforeach()
file(WRITE "${SAIDA}" "${texto}")
