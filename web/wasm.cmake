# The web page's engine, built by emscripten from the same sources as the
# commands: the layers below the screens, the request lookups of the chart
# dialogue, the couple chart and the person search of the chart command,
# and the reader of the import's GEDCOM ids. Included by the
# top-level CMakeLists.txt when it is configured with emcmake; the native
# build runs that configuration as the external project vovoz4_wasm.
#
# Exceptions are caught as in the native build (the engine reports a bad
# data file as the command does, never aborts), with WebAssembly's own
# exception handling (current browsers and node have it): the emulation
# through JavaScript made every call that might throw a detour, a fifth
# slower; memory grows with the data
# set; the module is a factory (VovozEngine) that the page hands the wasm
# bytes it carries, so nothing is fetched.
set(VOVOZ4_GIT_COMMIT "")
configure_file(${CMAKE_SOURCE_DIR}/packaging/version.h.in ${CMAKE_BINARY_DIR}/generated/vovoz4_version.h @ONLY)
# Sources that need the terminal, cairo, fontconfig, libpng or the loader of
# the module that holds those stay out.
set(VOVOZ4_NATIVE_ONLY ".*/(terminal_backend|chart_font|cairo_chart|cairo_file|page_render|png_strips|sheet_forms|painter_module|painter_entry)\\.cpp$")
add_compile_options(-fwasm-exceptions)
vovoz4_layer(platform)
target_include_directories(vovoz4_platform PRIVATE ${CMAKE_BINARY_DIR}/generated)
vovoz4_layer(data vovoz4_platform)
vovoz4_layer(chart vovoz4_data)
vovoz4_layer(output vovoz4_chart)
add_executable(vovoz4_engine ${CMAKE_SOURCE_DIR}/web/engine_main.cpp ${CMAKE_SOURCE_DIR}/screens/chart_couple.cpp
               ${CMAKE_SOURCE_DIR}/tools/couple_chart.cpp ${CMAKE_SOURCE_DIR}/tools/chart_report.cpp
               ${CMAKE_SOURCE_DIR}/tools/name_match.cpp ${CMAKE_SOURCE_DIR}/import/gedcom_ids.cpp
               ${CMAKE_SOURCE_DIR}/import/gedcom_fields.cpp)
target_include_directories(vovoz4_engine PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vovoz4_engine PRIVATE vovoz4_output)
target_link_options(vovoz4_engine PRIVATE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1
                    -sMODULARIZE=1 -sEXPORT_NAME=VovozEngine -sENVIRONMENT=web,node -sFILESYSTEM=1
                    -sEXPORTED_FUNCTIONS=_vz_open,_vz_index,_vz_search,_vz_chart,_vz_result,_vz_result_size,_vz_note,_malloc,_free
                    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString")
