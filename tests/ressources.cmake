# The pictures of the resource directory, in the build tree and in an installed tree. The test
# installs the whole build into a temporary prefix with this CMake.
tavorel_test(tst_ressources SOURCES tst_ressources.cpp TIMEOUT 300)
target_compile_definitions(tst_ressources PRIVATE
  TAVOREL_CMAKE_COMMAND="${CMAKE_COMMAND}"
  TAVOREL_CMAKE_BINARY_DIR="${CMAKE_BINARY_DIR}"
  TAVOREL_REP_RESSOURCES_INSTALLEES="${TAVOREL_REP_RESSOURCES}")
add_dependencies(tst_ressources tavorel_ressources)
