# Writes OUT, a C++ source holding every file below DIR as a HelpDoc
# (cmake -DDIR=... -DOUT=... -P embed_docs.cmake). Bytes are kept exactly.
file(GLOB_RECURSE docs RELATIVE ${DIR} ${DIR}/*)
list(SORT docs)
set(body "")
foreach(rel IN LISTS docs)
  file(READ ${DIR}/${rel} hex HEX)
  file(SIZE ${DIR}/${rel} size)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REPLACE "/" "\\\\" dos "${rel}")
  string(APPEND body "    {\"${dos}\", std::string_view(\"${escaped}\", ${size})},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Made by help/embed_docs.cmake from help/docs; do not edit.\n"
  "#include \"help/helpdocs.h\"\n\nnamespace gvn::help {\nnamespace {\n"
  "constexpr HelpDoc kDocs[] = {\n${body}};\n}  // namespace\n\n"
  "std::span<const HelpDoc> HelpDocs() { return kDocs; }\n\n}  // namespace gvn::help\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
