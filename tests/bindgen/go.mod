module vuegen.test/bindgen

go 1.19
