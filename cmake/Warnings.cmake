# Warnings apply to our own targets only; third-party headers come in as SYSTEM.
function(sigil_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SIGIL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
