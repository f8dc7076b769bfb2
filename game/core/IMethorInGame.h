#pragma once

// The start/stop interface of everything a level starts and stops: wave titles, spawners,
// formations, bosses, meteorite spawners, bullets, presents and effects.
class IMethorInGame {
public:
    virtual void RunIMethorInGame() = 0;
    virtual void Stop() = 0;

protected:
    ~IMethorInGame() = default;
};
