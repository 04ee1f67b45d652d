#include <cstdio>

#include "ArtKit.h"

namespace art {

// Placeholder textures: plain colours per stage.
bool WriteStageTextures(const std::filesystem::path& dir, int stages, std::string& error) {
    for (int s = 1; s <= stages; ++s) {
        char n[8];
        std::snprintf(n, sizeof n, "%02d", s);
        const double t = (s - 1) / 11.0;
        const Rgb sky{0.4 + 0.3 * t, 0.6 - 0.3 * t, 0.9 - 0.2 * t};
        auto plain = [sky](double a) {
            return [sky, a](cairo_t* cr, double w, double h) {
                cairo_rectangle(cr, 0, 0, w, h);
                SetColor(cr, sky, a);
                cairo_fill(cr);
            };
        };
        const std::string num = n;
        if (!WriteTexture(dir, "bg_sky_" + num, 720, 1280, plain(1.0), error) ||
            !WriteTexture(dir, "bg_skyline_" + num, 720, 640, plain(0.5), error))
            return false;
        for (const char* slow : {"bg_slow_a_", "bg_slow_b_", "bg_slow_c_"})
            if (!WriteTexture(dir, slow + num, 720, 1280, plain(0.2), error)) return false;
        if (!WriteTexture(dir, "bg_front_" + num, 720, 1280, plain(0.1), error)) return false;
    }
    return true;
}

}  // namespace art
