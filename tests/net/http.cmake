td_test(http_pure_test PURE
  SOURCES http_url_test.cpp http_head_test.cpp http_cookies_test.cpp http_auth_test.cpp
  LIBS td_http_pure)

td_fuzz_target(http_reply_fuzz LIBS td_http_pure)

# Windows tests against real peers, which run_with_peers.py starts on
# loopback around the test program.
function(td_peer_test name peers)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TD_WINDOWS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} td_test_support GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name}
           COMMAND python3 "${CMAKE_SOURCE_DIR}/tests/net/run_with_peers.py" --peers ${peers} --
                   "${CMAKE_CROSSCOMPILING_EMULATOR}" $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

td_peer_test(http_engine_test scripted,apache,squid,tls SOURCES http_engine_test.cpp LIBS td_http)

if(TD_WINDOWS)
  add_test(NAME cli_http_test
           COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/run_with_peers.py" --peers scripted,lookup --
                   python3 "${CMAKE_CURRENT_SOURCE_DIR}/cli_http_test.py" "${CMAKE_CROSSCOMPILING_EMULATOR}"
                   "${TD_DIST_DIR}/tallydisc-cli.exe")
  set_tests_properties(cli_http_test PROPERTIES TIMEOUT 600)
endif()
