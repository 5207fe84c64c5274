// The eight sprite assets a creature shows: each concrete creature fills them when it is created; -1 is none.
#pragma once

namespace qm {

struct CreatureSprites {
    int idle = -1;
    int walk = -1;
    int stand = -1;
    int attack = -1;
    int duck = -1;
    int hurt = -1;
    int exchange = -1;
    int dead = -1;

    void set(int idle_sprite, int walk_sprite, int stand_sprite, int attack_sprite, int duck_sprite,
             int hurt_sprite, int exchange_sprite, int dead_sprite) {
        idle = idle_sprite;
        walk = walk_sprite;
        stand = stand_sprite;
        attack = attack_sprite;
        duck = duck_sprite;
        hurt = hurt_sprite;
        exchange = exchange_sprite;
        dead = dead_sprite;
    }
};

}  // namespace qm
