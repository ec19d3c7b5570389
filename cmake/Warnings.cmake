function(vessaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VESSARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(VESSARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzer is guided by the coverage of the code it feeds, so every library carries the counters;
# only the fuzz targets themselves link the fuzzer's main.
if(VESSARO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
