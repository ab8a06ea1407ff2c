#pragma once

#include "display/FrameAnimation.h"
#include "display/Node.h"
#include "display/Raster.h"

namespace ink {

// The places on the main menu that the community gallery fills and drives: its two pictures side by
// side and the full-screen one, its controls and its busy sign. The menu lays them out and owns
// them; every node is a child of the menu.
struct CommunityPlaces {
    Node* menu = nullptr;
    RasterPtr bitmapGallery1, bitmapGallery2; // 156 × 244 each
    RasterPtr fullBitmap; // 600 × 880
    NodePtr fullBitmapNode; // the picture node that shows fullBitmap, hidden at first
    NodePtr backComicsTwitter, nextComicsTwitter;
    NodePtr comicPreview1, comicPreview2; // tap areas over the two pictures
    NodePtr closeComic, fullScreen; // hidden at first
    NodePtr moreOn, tLink;
    std::shared_ptr<FrameAnimation> animation; // the busy sign
};

} // namespace ink
