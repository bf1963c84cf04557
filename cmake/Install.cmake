# cmake --install <build> --prefix <folder>: the game in its shipped form. The program, the
# archive "Data/game1.dat" packed from the generated data, and beside it only the files the game
# reads loose (sounds, music, videos, textures not named "jpg"), the optional start and logo
# pictures of "fsdata", plus the empty saves folder.
# The player's settings, saves and high scores are never installed.
install(TARGETS skyvarre RUNTIME DESTINATION .)
install(DIRECTORY DESTINATION Data/Saves)
install(CODE "
  set(data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/Data\")
  execute_process(COMMAND \"$<TARGET_FILE:pack>\" build \"${SKYVARRE_GAME_DATA_DIR}/Data\" \"\${data}/game1.dat\"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND \"$<TARGET_FILE:pack>\" loose \"${SKYVARRE_GAME_DATA_DIR}/Data\" \"\${data}\"
                  COMMAND_ERROR_IS_FATAL ANY)
  if(IS_DIRECTORY \"${SKYVARRE_GAME_DATA_DIR}/fsdata\")
    file(COPY \"${SKYVARRE_GAME_DATA_DIR}/fsdata\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  endif()
")
