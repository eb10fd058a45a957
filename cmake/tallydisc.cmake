# Build rules shared by every folder.
#
# Two builds come from one tree:
#  - the Windows build (mingw-w64 toolchain): the product, its stand-ins and
#    all tests, which run under wine through CMAKE_CROSSCOMPILING_EMULATOR;
#  - the native build: only the pure-logic libraries (no <windows.h>), their
#    tests under AddressSanitizer + UndefinedBehaviorSanitizer, fuzz targets
#    and benchmarks.

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(TD_WINDOWS ON)
  enable_language(RC)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  add_compile_options(-Wall -Wextra -O2)
  # Every program carries only system DLLs as dependencies.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(TD_DIST_DIR "${CMAKE_BINARY_DIR}/../dist" CACHE PATH "Runtime layout of the built programs")
  get_filename_component(TD_DIST_DIR "${TD_DIST_DIR}" ABSOLUTE)
  # Where scripts/setup.sh put the cross-built libraries (TALLYDISC_DEPS moves them).
  if(DEFINED ENV{TALLYDISC_DEPS})
    set(td_default_deps "$ENV{TALLYDISC_DEPS}")
  else()
    set(td_default_deps "$ENV{HOME}/.cache/tallydisc-deps")
  endif()
  set(TD_DEPS_DIR "${td_default_deps}" CACHE PATH "Cross-built dependencies")
  set(TD_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
  # The second prefix reports 144 DPI (scripts/wine-prefix.sh makes both).
  foreach(dpi IN ITEMS 96 144)
    if(dpi EQUAL 96)
      set(td_wineprefix "${TD_WINEPREFIX}")
      set(td_wrapper "${CMAKE_BINARY_DIR}/wine-run")
    else()
      set(td_wineprefix "${TD_WINEPREFIX}-${dpi}")
      set(td_wrapper "${CMAKE_BINARY_DIR}/wine-run-${dpi}")
    endif()
    configure_file("${CMAKE_SOURCE_DIR}/scripts/wine-run.in" "${td_wrapper}" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
  list(APPEND CMAKE_PREFIX_PATH "${TD_DEPS_DIR}/flac" "${TD_DEPS_DIR}/gtest")
  find_package(GTest REQUIRED CONFIG)
  set(TD_MANIFEST_RC "${CMAKE_SOURCE_DIR}/src/resources/manifest.rc")
else()
  set(TD_WINDOWS OFF)
  add_compile_options(-Wall -Wextra -O1 -g -fno-omit-frame-pointer)
  option(TD_SANITIZE "Build the native tests with ASan and UBSan" ON)
  if(TD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  find_package(GTest REQUIRED)
  find_package(Threads REQUIRED)
endif()

# A library of pure logic: built in both builds.
function(td_pure_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  set_property(GLOBAL APPEND PROPERTY TD_ALL_LIBRARIES ${name})
endfunction()

# A library that uses the Windows API: Windows build only.
function(td_win_library name)
  if(TD_WINDOWS)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    set_property(GLOBAL APPEND PROPERTY TD_ALL_LIBRARIES ${name})
  endif()
endfunction()

# A program of the product or a stand-in: put into the runtime layout.
#   td_program(name [CONSOLE] [SUBDIR dir] SOURCES ... LIBS ...)
function(td_program name)
  cmake_parse_arguments(P "CONSOLE" "SUBDIR" "SOURCES;LIBS" ${ARGN})
  if(NOT TD_WINDOWS)
    return()
  endif()
  add_executable(${name} ${P_SOURCES} ${TD_MANIFEST_RC})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -municode)
  if(NOT P_CONSOLE)
    target_link_options(${name} PRIVATE -mwindows)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TD_DIST_DIR}/${P_SUBDIR}")
endfunction()

# A test program. PURE tests also build natively (sanitizers); the others
# only in the Windows build. Each runs as one CTest test. WINDOWS tests carry
# the programs' manifest (common controls 6, DPI awareness) and run twice:
# at 96 DPI and, as "<name>_144dpi", in the prefix whose screen has 144 DPI.
#   td_test(name [PURE] [WINDOWS] SOURCES ... LIBS ...)
function(td_test name)
  cmake_parse_arguments(T "PURE;WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TD_WINDOWS AND NOT T_PURE)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE TD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(TD_WINDOWS)
    target_compile_definitions(${name} PRIVATE TD_DIST_DIR="${TD_DIST_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  else()
    target_link_libraries(${name} PRIVATE Threads::Threads)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(TD_WINDOWS AND T_WINDOWS)
    target_sources(${name} PRIVATE ${TD_MANIFEST_RC})
    add_test(NAME ${name}_144dpi COMMAND "${CMAKE_BINARY_DIR}/wine-run-144" $<TARGET_FILE:${name}>)
    # Window tests share one display: their screenshots are copies of the
    # screen and some move the pointer, so none runs beside another.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT TD_EXPECTED_DPI=96 RUN_SERIAL TRUE)
    set_tests_properties(${name}_144dpi PROPERTIES TIMEOUT 600 ENVIRONMENT TD_EXPECTED_DPI=144 RUN_SERIAL TRUE)
  endif()
endfunction()

# A window test program that a python script runs beside what lies outside
# the system (the stand-in servers, a library made with the host's tools);
# the script gets the wine runner and the program. Registered as NAME at
# 96 DPI and as NAME_144dpi in the 144-DPI prefix, each alone since it
# shares the screen.
#   td_scripted_window_test(name SCRIPT file.py PROGRAM target [TIMEOUT seconds])
function(td_scripted_window_test name)
  cmake_parse_arguments(S "" "SCRIPT;PROGRAM;TIMEOUT" "" ${ARGN})
  if(NOT S_TIMEOUT)
    set(S_TIMEOUT 600)
  endif()
  foreach(dpi 96 144)
    if(dpi EQUAL 96)
      set(test_name ${name})
      set(runner "${CMAKE_BINARY_DIR}/wine-run")
      set(prefix "${TD_WINEPREFIX}")
    else()
      set(test_name ${name}_144dpi)
      set(runner "${CMAKE_BINARY_DIR}/wine-run-${dpi}")
      set(prefix "${TD_WINEPREFIX}-${dpi}")
    endif()
    add_test(NAME ${test_name} COMMAND python3 "${S_SCRIPT}" "${runner}" $<TARGET_FILE:${S_PROGRAM}>)
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${S_TIMEOUT} RUN_SERIAL TRUE
      ENVIRONMENT "TD_DIST_DIR=${TD_DIST_DIR};WINEPREFIX=${prefix};WINEDEBUG=-all;TD_EXPECTED_DPI=${dpi}")
  endforeach()
endfunction()

# A DLL that exports exactly the names of its .def file, undecorated, named
# <OUTPUT_NAME>.dll in DIR (default: the runtime layout, below SUBDIR).
#   td_shared_library(name OUTPUT_NAME n DEF file [SUBDIR d | DIR path] SOURCES ... LIBS ...)
function(td_shared_library name)
  cmake_parse_arguments(S "" "OUTPUT_NAME;DEF;SUBDIR;DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT TD_WINDOWS)
    return()
  endif()
  add_library(${name} SHARED ${S_SOURCES} ${S_DEF})
  target_link_libraries(${name} PRIVATE ${S_LIBS})
  if(NOT S_DIR)
    set(S_DIR "${TD_DIST_DIR}/${S_SUBDIR}")
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${S_OUTPUT_NAME}"
                        RUNTIME_OUTPUT_DIRECTORY "${S_DIR}")
endfunction()

# A fuzz target of a parser of untrusted bytes (native build only):
# NAME.cpp defines LLVMFuzzerTestOneInput and checks what the parser gives.
# Under clang it is a libFuzzer program (scripts/fuzz.sh runs it); otherwise
# the corpus runner drives it with seeded mutations. Either way it runs as a
# test over the seeds beside it: STEM_corpus/ for the target STEM_fuzz.
#   td_fuzz_target(name LIBS ...)
function(td_fuzz_target name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  if(TD_WINDOWS)
    return()
  endif()
  add_executable(${name} ${name}.cpp)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/fuzz_corpus_runner.cpp")
  endif()
  string(REGEX REPLACE "_fuzz$" "" stem "${name}")
  file(GLOB seeds "${CMAKE_CURRENT_SOURCE_DIR}/${stem}_corpus/*")
  add_test(NAME ${name} COMMAND ${name} ${seeds})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
