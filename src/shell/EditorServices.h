#pragma once

#include <QString>
#include <functional>

namespace ink {

class NativeServices;
class PngCodec;
class Stage;
class Storage;

// What the editor needs from its surroundings; everything outlives the editor.
struct EditorServices {
    Stage& stage;
    const Storage& storage;
    NativeServices& native;
    QString adUnitId; // the banner's ad unit; may be empty
    std::function<double()> random; // uniform in [0, 1)
    PngCodec& png; // decodes off the UI thread, completing on it
};

} // namespace ink
