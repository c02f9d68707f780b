# Each part of a document screen sees only its own controls, through a struct
# of typed pointers made at build time from the screen's .ui by
# tools/controles_da_ui.cpp: a control names its part in Designer (the dynamic
# property "parte"), and nowhere else.
#
# A folder names its screens with ordanix_controles_da_ui(form_x.ui ...);
# the files are made where the program's target is defined, after the
# folders, by ordanix_gerar_controles_da_ui(): form_x_controles.h, included
# as "<pasta>/form_x_controles.h", and form_x_controles.cpp, which fills each
# struct from the screen's `ui`.
set(ORDANIX_CONTROLES_GERADOS ${CMAKE_BINARY_DIR}/gerados)

function(ordanix_controles_da_ui)
  foreach(ui ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ORDANIX_TELAS_COM_PARTES ${CMAKE_CURRENT_SOURCE_DIR}/${ui})
  endforeach()
endfunction()

function(ordanix_gerar_controles_da_ui alvo)
  add_executable(ordanix_controles_da_ui ${PROJECT_SOURCE_DIR}/tools/controles_da_ui.cpp)
  set_target_properties(ordanix_controles_da_ui PROPERTIES OUTPUT_NAME controles-da-ui AUTOMOC OFF AUTOUIC OFF)
  target_compile_options(ordanix_controles_da_ui PRIVATE ${ORDANIX_WARNINGS})
  target_link_libraries(ordanix_controles_da_ui PRIVATE Qt6::Core)
  target_include_directories(${alvo} PUBLIC ${ORDANIX_CONTROLES_GERADOS})
  get_property(telas GLOBAL PROPERTY ORDANIX_TELAS_COM_PARTES)
  foreach(ui ${telas})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${ui})
    get_filename_component(pasta ${rel} DIRECTORY)
    get_filename_component(nome ${rel} NAME_WE)
    set(h ${ORDANIX_CONTROLES_GERADOS}/${pasta}/${nome}_controles.h)
    set(cpp ${ORDANIX_CONTROLES_GERADOS}/${pasta}/${nome}_controles.cpp)
    add_custom_command(OUTPUT ${h} ${cpp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORDANIX_CONTROLES_GERADOS}/${pasta}
      COMMAND ordanix_controles_da_ui ${ui} ${h} ${cpp} ${pasta}/${nome}_controles.h
      DEPENDS ordanix_controles_da_ui ${ui}
      COMMENT "Controles das partes de ${rel}")
    # The .cpp includes the ui_ header that AUTOUIC makes for the screen's own .cpp.
    set_source_files_properties(${h} ${cpp} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${alvo} PRIVATE ${h} ${cpp})
  endforeach()
endfunction()
