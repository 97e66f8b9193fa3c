# Headers generated at build time into ${CMAKE_BINARY_DIR}/generated.

# The expected integrity sums of the checked data files, recomputed from
# data/ at every build (the tool leaves the header alone when nothing changed).
set(TARVIK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TARVIK_GENERATED_DIR})
add_custom_target(data_sums_header
  COMMAND data_sums ${CMAKE_SOURCE_DIR}/data ${TARVIK_GENERATED_DIR}/data_sums.h
  BYPRODUCTS ${TARVIK_GENERATED_DIR}/data_sums.h
  COMMENT "Integrity sums of the shipped data files"
  VERBATIM)
add_dependencies(data_sums_header data_sums)
add_dependencies(tarvik_game data_sums_header)
