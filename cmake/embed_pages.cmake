# Writes a C++ file that holds the page as bytes, for the embedded pages.
# Usage: cmake -DUI_DIR=... -DOUT=... -P embed_pages.cmake
#
# ui/index.html lists the page's files one by one, and they stay the source. A browser fetches
# a few files at a time, so the page as built asks for five: the head's scripts are joined into
# one script written into the index itself, the body's classic scripts into two files (what the
# first screen needs, and the rest, which runs after it) and the style sheets into two (the first
# screen's, and the ones marked data-later, which come with the later script), each in
# index.html's order, the files named by a hash of their content, so they can be kept for good.
# The index itself is always asked again, and answered "not modified" while it is unchanged.
#
# The joined script opens with 'use strict': every script of the page is strict, either at
# its top or inside the one function that is its whole body (tests/ui/page_files.test.js keeps
# it so), and a directive counts only at the start of a script.
# The joined sheets sit at the root: a relative url() in a sheet would resolve from there.

get_filename_component(out_dir "${OUT}" DIRECTORY)
set(page_dir "${out_dir}/embedded_page")
file(REMOVE_RECURSE "${page_dir}")
file(READ "${UI_DIR}/index.html" index)

string(FIND "${index}" "<body" body_at)
string(SUBSTRING "${index}" ${body_at} -1 body)
string(SUBSTRING "${index}" 0 ${body_at} head_part)
string(REGEX MATCHALL "\n[ \t]*<script src=\"[^\"]+\"></script>" head_script_tags "${head_part}")
string(REGEX MATCHALL "\n[ \t]*<script src=\"[^\"]+\"></script>" script_tags "${body}")
string(REGEX MATCHALL "\n[ \t]*<script src=\"[^\"]+\" data-later></script>" later_tags "${body}")
string(REGEX MATCHALL "\n[ \t]*<link rel=\"stylesheet\" href=\"[^\"]+\">" sheet_tags "${index}")
string(REGEX MATCHALL "\n[ \t]*<link rel=\"stylesheet\" href=\"[^\"]+\"( data-later)?>" all_sheet_tags "${index}")
if(NOT script_tags OR NOT later_tags OR NOT sheet_tags)
  message(FATAL_ERROR "ui/index.html names no first or later scripts in its body, or no style sheets")
endif()
# The later sheet holds every sheet from the first marked data-later to the last, the first
# screen's among them: it comes after the first sheet, and repeating the first sheets that
# follow a later one keeps each rule's place in the cascade as if every sheet were one.
set(later_sheet_tags "")
foreach(tag IN LISTS all_sheet_tags)
  if(tag MATCHES "data-later>$" OR later_sheet_tags)
    list(APPEND later_sheet_tags "${tag}")
  endif()
endforeach()
if(NOT later_sheet_tags)
  message(FATAL_ERROR "ui/index.html marks no style sheet data-later")
endif()

# Reads the files `tags` name (each the first group of `pattern`), in order, into `joined_text`:
# `head`, then each file under a comment naming it, followed by `separator`. Drops every tag but
# the first from the index, answers that first one in `joined_first_tag`, and adds the files to
# `joined_sources`.
function(read_joined tags pattern head separator)
  set(text "${head}")
  list(GET tags 0 first_tag)
  foreach(tag IN LISTS tags)
    string(REGEX MATCH "${pattern}" source "${tag}")
    set(source "${CMAKE_MATCH_1}")
    file(READ "${UI_DIR}/${source}" content)
    string(APPEND text "/* ${source} */\n${content}${separator}")
    list(APPEND joined_sources "${source}")
    if(NOT tag STREQUAL first_tag)
      string(REPLACE "${tag}" "" index "${index}")
    endif()
  endforeach()
  set(joined_text "${text}" PARENT_SCOPE)
  set(joined_first_tag "${first_tag}" PARENT_SCOPE)
  set(index "${index}" PARENT_SCOPE)
  set(joined_sources "${joined_sources}" PARENT_SCOPE)
endfunction()

# Joins the files `tags` name into `page_dir`/page-<hash>.<ext> and replaces the first tag with
# `tag_format` (with @NAME@ for the joined file's name).
function(join_files tags pattern head separator tag_format ext)
  read_joined("${tags}" "${pattern}" "${head}" "${separator}")
  string(SHA256 hash "${joined_text}")
  string(SUBSTRING "${hash}" 0 16 hash)
  set(NAME "page-${hash}.${ext}")
  file(WRITE "${page_dir}/${NAME}" "${joined_text}")
  string(CONFIGURE "${tag_format}" tag @ONLY)
  string(REGEX REPLACE "<.*" "${tag}" joined_tag "${joined_first_tag}")
  string(REPLACE "${joined_first_tag}" "${joined_tag}" index "${index}")
  set(index "${index}" PARENT_SCOPE)
  set(joined_sources "${joined_sources}" PARENT_SCOPE)
endfunction()

set(joined_sources "")
# The semicolon keeps a script that ends without one from running into the next.
# Deferred, the joined script is compiled off the page's main thread while it arrives (one the
# parser waits for is compiled on it), and still runs once the document is parsed. It stands at
# the end of the head and holds rendering until it has run (blocking="render" counts only in the
# head): the empty frame drawn before it took the main thread while the start's answers waited.
join_files("${script_tags}" "<script src=\"([^\"]+)\"" "'use strict';\n" "\n;\n"
           "<script defer blocking=\"render\" src=\"@NAME@\"></script>" js)
string(REGEX MATCH "\n[ \t]*<script defer blocking=\"render\" src=\"[^\"]+\"></script>" first_script_tag "${index}")
string(REPLACE "${first_script_tag}" "" index "${index}")
string(REPLACE "\n</head>" "${first_script_tag}\n</head>" index "${index}")
# The scripts the first screen does not need (data-later) are joined into a script the page runs
# once its first screen is painted (frame/later.js). The tag left in its place only names it: a
# script of another type is neither fetched nor run. Fetched alongside the first part (a
# preload), it made the first screen later, not sooner.
join_files("${later_tags}" "<script src=\"([^\"]+)\"" "'use strict';\n" "\n;\n"
           "<script type=\"text/plain\" id=\"laterScript\" data-src=\"@NAME@\"></script>" js)
# The head's scripts (the early start, and the theme before any style applies) run where they
# stand, before the body is parsed, joined into one script written into the page itself: asked
# for as a file, the parser waited for it, and the start's calls with it. The policy lets it run
# by its hash (inline_script_sha256), and no other inline script.
set(head_script "")
if(head_script_tags)
  read_joined("${head_script_tags}" "<script src=\"([^\"]+)\"" "'use strict';\n" "\n;\n")
  if(joined_text MATCHES "</script|<!--")
    message(FATAL_ERROR "The head's scripts cannot stand inside a script element")
  endif()
  set(head_script "${joined_text}")
  string(REGEX MATCH "^[\n \t]*" indent "${joined_first_tag}")
  string(REPLACE "${joined_first_tag}" "${indent}<script>${head_script}</script>" index "${index}")
endif()
string(SHA256 head_script_hash "${head_script}")
join_files("${sheet_tags}" "<link rel=\"stylesheet\" href=\"([^\"]+)\"" "" "\n"
           "<link rel=\"stylesheet\" href=\"@NAME@\">" css)
# Like the later script, the later sheet is only named (a link that is no style sheet is neither
# fetched nor applied), and frame/later.js puts it in place beside that script.
join_files("${later_sheet_tags}" "<link rel=\"stylesheet\" href=\"([^\"]+)\"" "" "\n"
           "<link id=\"laterSheet\" data-href=\"@NAME@\">" css)
file(WRITE "${page_dir}/index.html" "${index}")

# Every other file of ui/ goes in as it is.
file(GLOB_RECURSE ui_files RELATIVE "${UI_DIR}" "${UI_DIR}/*")
foreach(f IN LISTS ui_files)
  list(FIND joined_sources "${f}" at)
  if(at EQUAL -1 AND NOT f STREQUAL "index.html")
    configure_file("${UI_DIR}/${f}" "${page_dir}/${f}" COPYONLY)
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${page_dir}" "${page_dir}/*")
list(SORT files)
set(body "#include \"shell/embedded_pages.hpp\"\n\nnamespace tindo {\nnamespace {\n")
set(table "")
set(index 0)
foreach(f IN LISTS files)
  file(READ "${page_dir}/${f}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  file(SHA256 "${page_dir}/${f}" etag)
  string(SUBSTRING "${etag}" 0 32 etag)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kPage${index}[] = {${bytes}0x00};\n")
  get_filename_component(ext "${f}" LAST_EXT)
  set(mime "application/octet-stream")
  if(ext STREQUAL ".html")
    set(mime "text/html; charset=utf-8")
  elseif(ext STREQUAL ".js")
    set(mime "text/javascript; charset=utf-8")
  elseif(ext STREQUAL ".css")
    set(mime "text/css; charset=utf-8")
  elseif(ext STREQUAL ".svg")
    set(mime "image/svg+xml")
  elseif(ext STREQUAL ".png")
    set(mime "image/png")
  elseif(ext STREQUAL ".json")
    set(mime "application/json")
  endif()
  # A name that carries its content's hash never changes meaning; anything else is asked
  # again each time and answered "not modified" while it is the same.
  if(f MATCHES "^page-[0-9a-f]+\\.")
    set(cache "max-age=31536000, immutable")
  else()
    set(cache "no-cache")
  endif()
  string(APPEND table
         "    {\"/${f}\", \"${mime}\", kPage${index}, ${size}, \"${cache}\", \"\\\"${etag}\\\"\"},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const EmbeddedPage kPages[] = {\n${table}    {nullptr, nullptr, nullptr, 0, nullptr, nullptr},\n};\n\n}  // namespace\n\n")
string(APPEND body "std::span<const EmbeddedPage> embedded_pages() {\n  return std::span<const EmbeddedPage>(kPages, ${index});\n}\n\n")
if(NOT head_script)
  set(head_script_hash "")
endif()
string(APPEND body "const char* inline_script_sha256() {\n  return \"${head_script_hash}\";\n}\n\n")
string(APPEND body "const EmbeddedPage* find_embedded_page(std::string_view path) {\n  if (path == \"/\") path = \"/index.html\";\n  for (const EmbeddedPage& page : embedded_pages()) {\n    if (path == page.path) return &page;\n  }\n  return nullptr;\n}\n\n}  // namespace tindo\n")
file(WRITE "${OUT}.tmp" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
