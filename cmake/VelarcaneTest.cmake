# velarcane_add_test(NAME [APPLICATION] [GENRE label] SOURCES ... LIBS ...)
# One GoogleTest program, registered with ctest, run headless in French.
# APPLICATION: the test runs inside a QApplication (widgets, fonts, printing).
# GENRE: the ctest label that says what the test needs, beside the label of
# its folder: "unite" (no window, a second or two: the default without
# APPLICATION), "fenetres" (the default with it), "contenu", "pannes"...
find_package(GTest REQUIRED)

add_library(velarcane_test_application STATIC ${CMAKE_SOURCE_DIR}/tests/support/main_application.cpp)
target_link_libraries(velarcane_test_application PUBLIC velarcane_forms velarcane_essais_doubles Qt6::Widgets GTest::gtest)

function(velarcane_add_test nom)
  cmake_parse_arguments(T "APPLICATION" "GENRE" "SOURCES;LIBS" ${ARGN})
  if(NOT T_GENRE)
    set(T_GENRE unite)
    if(T_APPLICATION)
      set(T_GENRE fenetres)
    endif()
  endif()
  get_filename_component(dossier ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  add_executable(${nom} ${T_SOURCES})
  if(T_APPLICATION)
    target_link_libraries(${nom} PRIVATE ${T_LIBS} velarcane_test_application GTest::gtest)
  else()
    target_link_libraries(${nom} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${nom} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  add_test(NAME ${nom} COMMAND ${nom})
  set_tests_properties(${nom} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=C.UTF-8;VELARCANE_DOSSIER_PROGRAMME=${VELARCANE_DOSSIER_PROGRAMME};VELARCANE_SOURCES=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600
    LABELS "${T_GENRE};${dossier}")
endfunction()
