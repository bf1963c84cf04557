# Read by ctest after the discovered tests: a test whose time is bound by the work it does gets a
# timeout of its own, which holds however ctest is run. A path at the caps loads and is walked in
# about a second (some ten under the sanitizers); walks that grow as samples times segments, or a
# float distance that stops growing, would not end.
if(";${test_core_TESTS};" MATCHES ";SplineTest\\.APathAtTheCapsLoadsAndIsWalkedToItsEnd;")
  set_tests_properties("SplineTest.APathAtTheCapsLoadsAndIsWalkedToItsEnd" PROPERTIES TIMEOUT 120)
endif()
