// The twelve characters as drawn at build time: each must be told apart at a
// glance by the colour of its body.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ArtLoader.h"

namespace glumhop::test {
namespace {

using Lab = std::array<double, 3>;

// sRGB (0..255) to CIE L*a*b* under D65.
Lab ToLab(int r8, int g8, int b8) {
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(r8), g = linear(g8), b = linear(b8);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIE76 colour difference.
double Distance(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The body's colour as the eye takes it in: the median, channel by channel,
// of the idle body's opaque pixels, leaving out the ink of the outlines.
Lab BodyColour(int index) {
    const auto dir = app::PackagedArtFolder();
    const std::string name = "Character" + std::to_string(index);
    std::ifstream in(dir / (name + ".atlas.json"));
    const auto atlas = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(atlas.is_discarded()) << name;
    if (atlas.is_discarded()) return {};
    nlohmann::json rect;
    for (const auto& [key, sprite] : atlas.at("sprites").items())
        if (key.size() > 7 && key.compare(key.size() - 7, 7, "_Idle_1") == 0) rect = sprite;
    EXPECT_FALSE(rect.is_null()) << name << " has no idle body";
    SDL_Surface* loaded = IMG_Load((dir / (name + ".png")).c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded || rect.is_null()) return {};
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::array<std::vector<double>, 3> channels;
    const int x0 = rect.at("x").get<int>(), y0 = rect.at("y").get<int>();
    for (int y = y0; y < y0 + rect.at("h").get<int>(); ++y)
        for (int x = x0; x < x0 + rect.at("w").get<int>(); ++x) {
            const auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
            if (p[3] < 250) continue;
            const Lab lab = ToLab(p[0], p[1], p[2]);
            if (lab[0] < 25.0) continue;  // outline ink
            for (int c = 0; c < 3; ++c) channels[c].push_back(lab[c]);
        }
    SDL_FreeSurface(png);
    Lab out{};
    for (int c = 0; c < 3; ++c) {
        auto& v = channels[c];
        EXPECT_GT(v.size(), 2000u) << name << " has hardly any body";
        if (v.empty()) continue;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        out[c] = v[v.size() / 2];
    }
    return out;
}

TEST(CharacterColours, EveryTwoCharactersDifferInBodyColour) {
    // CIE76: about 2 is barely visible side by side; 30 reads as another
    // colour even for bodies met one at a time (Glum and Puddle, both blue,
    // were 29 apart).
    constexpr double kApart = 30.0;
    std::vector<Lab> bodies;
    for (int i = 1; i <= 12; ++i) bodies.push_back(BodyColour(i));
    for (std::size_t a = 0; a < bodies.size(); ++a)
        for (std::size_t b = a + 1; b < bodies.size(); ++b) {
            const double d = Distance(bodies[a], bodies[b]);
            EXPECT_GE(d, kApart) << "Character" << a + 1 << " (L " << bodies[a][0] << ", a "
                                 << bodies[a][1] << ", b " << bodies[a][2] << ") and Character"
                                 << b + 1 << " (L " << bodies[b][0] << ", a " << bodies[b][1]
                                 << ", b " << bodies[b][2] << ") look alike";
        }
}

}  // namespace
}  // namespace glumhop::test
