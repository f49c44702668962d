#pragma once

#include "AtlasWriter.h"

// The ten printed pages of the album, "page-<game>-left" and "page-<game>-right", each as the
// child sees it on its side of the spine.
void drawAlbumPages(art::AtlasWriter& atlas);
