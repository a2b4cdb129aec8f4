// Opening a font face by reading its file rather than mapping it.
//
// FreeType maps a font file and reads it through the mapping; every page it
// touches brings the surrounding 64 KiB of the file into the program's
// memory (the kernel maps the neighbours it already holds). The Japanese
// faces are 4–8 MB and a screen draws a few dozen glyphs scattered through
// them, so each face cost 2–2.7 MiB although a few hundred kilobytes were
// read. Reading with pread() keeps only what FreeType asks for.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace m6 {

// Does what FT_New_Face does, with the same faces, and refuses the same
// files (a refusal may name another reason), but reads the file. Anything
// but a non-empty plain file is left to FreeType's own opening.
FT_Error open_face_by_reading(FT_Library library, const char* path, FT_Long index, FT_Face* face);

} // namespace m6
