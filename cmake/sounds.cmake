# The sound effects and the driver files, synthesised by soundgen and then
# copied into the game folder with the other game files.
set(SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(SOUND_NAMES hgun whistle impact splosh sgun torp startup liftoff airbn1 airbn2
                land runway klaxon1 klaxon2 shorn att1 att2 att3 dive1 smgun)
set(SOUND_FILES ${SOUND_DIR}/CT-VOICE.DRV ${SOUND_DIR}/AUXDRV.DRV)
foreach(name ${SOUND_NAMES})
  list(APPEND SOUND_FILES ${SOUND_DIR}/${name}.voc)
endforeach()
add_custom_command(
  OUTPUT ${SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SOUND_DIR}
  COMMAND soundgen ${SOUND_DIR}
  DEPENDS soundgen
  COMMENT "Synthesising the sound effects"
  VERBATIM)
list(APPEND TARVIK_GAME_FILES ${SOUND_FILES})
