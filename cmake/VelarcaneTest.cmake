# velarcane_add_test(NAME SOURCES... LIBS ...)
# One GoogleTest program, registered with ctest, run headless in French.
find_package(GTest REQUIRED)

function(velarcane_add_test nom)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${nom} COMMAND ${nom})
  set_tests_properties(${nom} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=C.UTF-8;VELARCANE_DOSSIER_PROGRAMME=${VELARCANE_DOSSIER_PROGRAMME};VELARCANE_SOURCES=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()
