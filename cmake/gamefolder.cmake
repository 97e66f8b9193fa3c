# The ready game folder build/game/: the data files, the title and end
# pictures, and whatever else the build makes for the game. Other build
# files add their outputs to TARVIK_GAME_FILES (full paths) before this one.
set(GAME_DIR ${CMAKE_BINARY_DIR}/game)

target_link_libraries(picgen PRIVATE tarvik_platform)
set(PICTURE_FILES ${GAME_DIR}/title16.pcx ${GAME_DIR}/title256.pcx
                  ${GAME_DIR}/end16.pcx ${GAME_DIR}/end256.pcx)
add_custom_command(
  OUTPUT ${PICTURE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}
  COMMAND picgen ${GAME_DIR}
  DEPENDS picgen
  COMMENT "Painting the title and end pictures"
  VERBATIM)

file(GLOB DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(GAME_COPIES "")
foreach(src ${DATA_FILES} ${TARVIK_GAME_FILES})
  get_filename_component(name ${src} NAME)
  add_custom_command(
    OUTPUT ${GAME_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${GAME_DIR}/${name}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND GAME_COPIES ${GAME_DIR}/${name})
endforeach()

add_custom_target(game_folder ALL DEPENDS ${PICTURE_FILES} ${GAME_COPIES})
