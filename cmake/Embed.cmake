# embed_files(OUT_VAR SYMBOL files...) generates a C++ source that holds every file's bytes,
# reachable as `const std::vector<EmbeddedFile>& SYMBOL()`; OUT_VAR receives the source path.
set(PELKO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedScript.cmake)
function(embed_files out_var symbol)
    set(output ${CMAKE_BINARY_DIR}/generated/${symbol}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DSYMBOL=${symbol} -DOUTPUT=${output} "-DFILES=${ARGN}"
                -P ${PELKO_EMBED_SCRIPT}
        DEPENDS ${ARGN} ${PELKO_EMBED_SCRIPT}
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    set(${out_var} ${output} PARENT_SCOPE)
endfunction()
