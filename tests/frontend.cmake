# The example shop in a real Vue 3 + TypeScript toolchain and a real browser
# (tests/frontend/run.sh): needs Node.js 20.19 or later, npm, tmux and
# /usr/bin/chromium. Installed packages are kept in the build folder, keyed
# by the lock files, so a warm run does no install; the screenshots go to
# test-artifacts/frontend.
set(vuegen_frontend_args
  --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache
  --artifacts ${CMAKE_CURRENT_SOURCE_DIR}/test-artifacts/frontend)

# The example itself compiles and its page loads, before any model exists.
add_test(NAME frontend.example_without_models
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/run.sh --no-generate ${vuegen_frontend_args})

# vuegen ticks every model of the example in a real terminal, and what it
# writes compiles, runs and shows the example's records: each column the
# property that the binding generator's stand-in names for its Go field
# (tests/bindgen/fields/shop.json).
set(vuegen_shop_fields --render ${CMAKE_CURRENT_SOURCE_DIR}/tests/bindgen/fields/shop.json)
add_test(NAME frontend.generated_code
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/run.sh --vuegen $<TARGET_FILE:vuegen>
          ${vuegen_shop_fields} ${vuegen_frontend_args})

# The same with the bindings of the generator's other form, models as
# interfaces (tests/frontend/interfaces), which no module can import as
# values.
add_test(NAME frontend.generated_code_interface_bindings
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/run.sh --vuegen $<TARGET_FILE:vuegen>
          --bindings ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/interfaces ${vuegen_shop_fields}
          ${vuegen_frontend_args})

set_tests_properties(frontend.example_without_models frontend.generated_code
  frontend.generated_code_interface_bindings PROPERTIES
  TIMEOUT 900 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)

# The kit's lookup from scheme keys to record properties, the records it
# sends and the way it edits each kind of value, compiled by the project's
# TypeScript and run by Node's test runner.
add_test(NAME frontend.kit_records
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/kit.sh units
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)

# The kit's types take schemes keyed by Go names for json-named models and
# still refuse a scheme of one model with the service of another.
add_test(NAME frontend.kit_types
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/kit.sh types
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)

set_tests_properties(frontend.kit_records frontend.kit_types PROPERTIES
  TIMEOUT 600 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)

# A wide model with json-named fields (tests/frontend/wide.sh): bindings of
# both forms from the binding generator's stand-in, every column checked in
# Chromium at 1280x800, the actions in view.
add_test(NAME frontend.wide_json_named_model
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/wide.sh --vuegen $<TARGET_FILE:vuegen>
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.wide_json_named_model PROPERTIES
  TIMEOUT 900 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)
