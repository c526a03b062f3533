# Writes one text file as a C++ raw string constant (called by embed_text at build time).
file(READ ${INPUT} content)
# A raw string cannot contain its own closing delimiter; GLSL never does.
set(delimiter "RUVO_TEXT")
file(WRITE ${OUTPUT}.tmp
  "// Generated from ${INPUT}\n#include \"${HEADER}\"\nnamespace ${NAMESPACE} {\nextern const char* const ${SYMBOL} = R\"${delimiter}(${content})${delimiter}\";\n}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
