# Real-world models file layouts (tests/frontend/real-go.sh): what vuegen
# writes for them must pass vue-tsc and vite build. Shares the frontend
# suite's package cache.
add_test(NAME frontend.real_go_layouts
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/real-go.sh --vuegen $<TARGET_FILE:vuegen>
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.real_go_layouts PROPERTIES
  TIMEOUT 900 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)

# A gorm project's models file (tests/frontend/gorm.sh): embedded structs,
# Go's comments, strings and braces, names that cannot become code.
add_test(NAME frontend.gorm_models
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/gorm.sh --vuegen $<TARGET_FILE:vuegen>
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.gorm_models PROPERTIES
  TIMEOUT 900 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)
