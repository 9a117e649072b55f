#pragma once
// The axis blocks of the player's control-input state, refreshed from the
// input interface (mouse first, then the pad).

// Mouse x, y and wheel as the device reports them (request 6010 with its
// defaults); 0, 0, 0 when the input interface does not answer.
class MouseAxes {
public:
    void Fetch();

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_wheel = 0.0f;
};

// The six axes of the current game pad (request 6013). The second and third
// answers change places: the block holds the first, third, second, fourth,
// fifth and sixth axis. m_valid is the request's answer; without a pad the
// axes are 0.
class PadAxes {
public:
    void Fetch();

    float m_axes[6] = {};
    bool m_valid = false;
};
