# Read by ctest after the discovered tests: a test whose time is bound by the work it does gets a
# timeout of its own, which holds however ctest is run. A path at the caps loads and is walked in
# about a second (some ten under the sanitizers); walks that grow as samples times segments, or a
# float distance that stops growing, would not end.
if(";${test_core_TESTS};" MATCHES ";SplineTest\\.APathAtTheCapsLoadsAndIsWalkedToItsEnd;")
  set_tests_properties("SplineTest.APathAtTheCapsLoadsAndIsWalkedToItsEnd" PROPERTIES TIMEOUT 120)
endif()

# Archive directories whose names once cost minutes to mount are refused in milliseconds (about a
# second under the sanitizers, most of it writing the 8 MB fixtures); the pack tool's list reads
# one of them too.
foreach(test IN ITEMS test_core:MountGameArchives.RefusesDirectoriesThatWouldCostMoreThanTheirSize
                      test_core:MountGameArchives.ADeepArchiveWithLongKeysMounts
                      test_tools:Pack.RefusesBadArgumentsAndDamagedArchives)
  string(REPLACE ":" ";" parts "${test}")
  list(GET parts 0 binary)
  list(GET parts 1 name)
  if(";${${binary}_TESTS};" MATCHES ";${name};")
    set_tests_properties("${name}" PROPERTIES TIMEOUT 60)
  endif()
endforeach()

# Whole game runs of up to 900 frames held pixel for pixel, and of some 1000 frames counted for
# allocations: some 20 seconds each on a loaded machine, several times that under the sanitizers.
foreach(name IN LISTS test_render_TESTS test_levels_TESTS)
  if(name MATCHES "^Held/GameFramesTest\\.DrawTheSamePixelsAsBefore/battle_|^Busy/LevelAllocations\\.")
    set_tests_properties("${name}" PROPERTIES TIMEOUT 600)
  endif()
endforeach()
