#pragma once

namespace engine {

class Host;

// Draws one frame of the host's cameras and widgets. Headless runs have none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Host& host) = 0;
};

}  // namespace engine
