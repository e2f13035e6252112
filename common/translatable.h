#pragma once

// Marks a fixed text of the window-free code that a window looks up in the translation catalog when
// it shows it, so that scripts/check-catalogs finds it among the texts each catalog must hold. The
// text itself is unchanged; window code marks such texts with the toolkit's wxTRANSLATE.
#define TRANSLATABLE(text) text
