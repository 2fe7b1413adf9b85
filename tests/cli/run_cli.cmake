# Runs the built taryfon-cli (through the emulator in the Windows build) on a copy of the
# report fixture and checks its files, its output and its exit status.
#   cmake -DCLI=... -DEMULATOR=... -DFIXTURE=... -DWORK=... -P run_cli.cmake

function(run_cli expected_status)
  execute_process(COMMAND ${EMULATOR} ${CLI} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "taryfon-cli ${ARGN}: status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE "\r" "" err "${err}")
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected to match '${pattern}':\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
# A Windows directory of its own, so that no backup lands in the system's (or Wine's).
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/import ${WORK}/windows)
file(COPY ${FIXTURE}/taryfon.dat DESTINATION ${WORK}/data)

# The list prints and writes nothing.
run_cli(0 list --dir ${WORK}/data --from 01.03.2004 --to 31.03.2004)
expect_match("${out}" "^Lp\\.\tData\tGodzina\tCzas\tPrędkość\tWysłano\tOdebrano\tTransfer\tJT\tKoszt\tld\n")
expect_match("${out}" "\n3\t06\\.03\\.2004\t10:00:00\t01:00:00\t0 bps\t1 kB\t---- kB\t0 bps\t10\t3\\.10 zł\t br\n")
expect_match("${out}" "\nKoszt łączny\t5\\.28 zł\n$")
if(EXISTS ${WORK}/data/Wykaz.txt)
  message(FATAL_ERROR "the list wrote Wykaz.txt")
endif()

run_cli(0 list --dir ${WORK}/data --from 01.03.2004 --to 31.03.2004 --user 2)
expect_match("${out}" "\nLiczba połączeń\t1\n")

# The report writes exactly the program's bytes.
run_cli(0 report --dir ${WORK}/data --from 01.03.2004 --to 31.03.2004 --user 0)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/data/Wykaz.txt
                        ${FIXTURE}/Wykaz.expected.txt RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "Wykaz.txt differs from ${FIXTURE}/Wykaz.expected.txt")
endif()

# Wrong use: status 2 and one line; work that cannot be done: status 1 and one line.
run_cli(2 report --dir ${WORK}/data --from 32.03.2004 --to 31.03.2004)
expect_match("${err}" "^taryfon-cli: [^\n]+\n$")
run_cli(1 list --dir ${WORK}/missing --from 01.03.2004 --to 31.03.2004)
expect_match("${err}" "^taryfon-cli: [^\n]+\n$")
run_cli(2 list --dir ${WORK}/data --from 01.03.2004 --to 31.03.2004 --colour)
run_cli(1 import --dir ${WORK}/import ${WORK}/no-such.log)
expect_match("${err}" "^taryfon-cli: [^\n]+\n$")

# The import appends, sorts and saves; a second one is refused as the menu refuses it.
run_cli(0 import --dir ${WORK}/import ${FIXTURE}/RpModem.log --windows-dir ${WORK}/windows)
expect_match("${out}" "^Dodano wpisów: 3, usunięto najstarszych: 0\n$")
file(SIZE ${WORK}/import/taryfon.dat size)
if(NOT size EQUAL 120)
  message(FATAL_ERROR "taryfon.dat holds ${size} bytes, expected 120")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/import/taryfon.dat
                        ${WORK}/windows/taryfon.bak RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the Windows directory's taryfon.bak differs from taryfon.dat")
endif()
run_cli(1 import --dir ${WORK}/import ${FIXTURE}/RpModem.log --windows-dir ${WORK}/windows)

# The help goes to standard output with status 0, a wrong use to the error stream with the
# command's usage and status 2; the version is the manifest's.
run_cli(0 --help)
expect_match("${out}" "\n  export +zapisuje połączenia okresu")
expect_match("${out}" "\nKod wyjścia: 0 - wykonano, 1 - praca się nie powiodła, 2 - złe użycie\\.\n$")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "--help wrote to the error stream:\n${err}")
endif()
run_cli(0 chart --help)
expect_match("${out}" "^Użycie: taryfon-cli chart --dir KATALOG ")
run_cli(2 report --dir ${WORK}/data --colour)
expect_match("${err}" "^taryfon-cli: nieznana opcja: --colour\nUżycie: taryfon-cli report --dir ")
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a wrong use wrote to the standard output:\n${out}")
endif()
file(STRINGS ${MANIFEST} identity REGEX "<assemblyIdentity[^>]*name=\"Taryfon\"")
string(REGEX MATCH " version=\"([0-9.]+)\"" _ "${identity}")
run_cli(0 --version)
if(NOT out STREQUAL "taryfon-cli ${CMAKE_MATCH_1}\n")
  message(FATAL_ERROR "--version printed '${out}', the manifest names ${CMAKE_MATCH_1}")
endif()
