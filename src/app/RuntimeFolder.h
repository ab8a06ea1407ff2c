#pragma once

namespace ink {

// Qt keeps per-session files in the folder that the login session names in XDG_RUNTIME_DIR, and warns
// when the variable is unset (in a container, on CI, under su). Then the app names a folder of the
// user's own in the temporary folder, as the XDG base directory rules ask of an app left without one.
// Qt makes it private (mode 0700) when it is missing, and still warns when it is not the user's or
// not private.
class RuntimeFolder {
public:
    // Sets XDG_RUNTIME_DIR to the fallback when it is unset; call before the QGuiApplication exists.
    static void provide();
};

} // namespace ink
