// The yardstick of the game's benchmark: the same window with nothing in it but a board's worth of sprites. It says
// when its first frame is up, and at the end how long a frame takes and how much memory it used.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "memory.h"

int main() {
    constexpr int SPRITES = 135;
    constexpr int SIDE = 52;
    constexpr int FRAMES = 200;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
    if (!sprite) return 1;
    const std::vector<Uint32> pixels(SIDE * SIDE, 0xC03A70E8);
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), SIDE * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);

    std::vector<double> times;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        for (int i = 0; i < SPRITES; ++i) {
            const SDL_Rect place{36 + i % 9 * SIDE, 90 + i / 9 * SIDE, SIDE, SIDE};
            SDL_RenderCopy(renderer, sprite, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (frame == 0) std::fputs("first frame\n", stderr);
    }
    std::ranges::sort(times);
    std::fprintf(stderr, "figures %f %f\n", times[FRAMES / 2], Megabytes("VmHWM"));
    SDL_Quit();
}
