# AddressSanitizer and UBSan for every target when TARVINO_SANITIZE is on.
add_library(tarvino_sanitizers INTERFACE)
if(TARVINO_SANITIZE AND NOT MSVC)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(tarvino_sanitizers INTERFACE ${_san})
  target_link_options(tarvino_sanitizers INTERFACE ${_san})
endif()
