# Warnings apply to our own targets only; third-party headers come in as SYSTEM.
function(sigil_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SIGIL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # The browser build's library has coroutines only as std::experimental (CoroutineCompat.h),
  # which its clang warns about on every use.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
