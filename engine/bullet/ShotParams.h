#pragma once

#include "engine/core/Json.h"

namespace sky {

// Every number a shot is tuned by. Angles are degrees with 0 = up (+y), counter-clockwise
// positive, so 180 is straight down; speeds are world units per second; times are scaled seconds.
// Each pattern reads the fields it needs and ignores the others.
struct ShotParams {
    // Common to every pattern.
    int bulletCount = 10;
    float speed = 2.0f;
    float accelerationSpeed = 0.0f;  // added to the speed every second
    float accelerationTurn = 0.0f;   // added to the heading every second
    bool useAutoRelease = false;
    float autoReleaseTime = 10.0f;

    // Angles.
    int wayCount = 5;
    float angleStep = 10.0f;     // between neighbouring ways of an N-way line
    float centerAngle = 180.0f;  // N-way, linear, random, homing without a target
    float angleRange = 60.0f;    // random: the full width of the fan
    float startAngle = 180.0f;   // spiral, multi-spiral, circle
    float shiftAngle = 10.0f;    // spiral step

    // Timing.
    float betweenDelay = 0.0f;  // between bullets (linear, spiral, homing)
    float lineDelay = 0.0f;     // between lines of an N-way

    // Randomness.
    float randomSpeedMin = 1.0f;
    float randomSpeedMax = 3.0f;
    float randomDelayMin = 0.0f;
    float randomDelayMax = 0.0f;

    // Shape and motion.
    int spiralWayCount = 4;
    float holeCenterAngle = 180.0f;
    float holeSize = 30.0f;         // full width of the gap
    float homingTurnSpeed = 90.0f;  // most the heading turns per second
    float waveSpeed = 180.0f;       // degrees of wave phase per second
    float waveRange = 30.0f;        // swing either side, degrees
};

// Shots can be authored as JSON records; keys left out keep the defaults above.
SKY_RECORD(ShotParams, bulletCount, speed, accelerationSpeed, accelerationTurn, useAutoRelease, autoReleaseTime,
           wayCount, angleStep, centerAngle, angleRange, startAngle, shiftAngle, betweenDelay, lineDelay,
           randomSpeedMin, randomSpeedMax, randomDelayMin, randomDelayMax, spiralWayCount, holeCenterAngle, holeSize,
           homingTurnSpeed, waveSpeed, waveRange)

}  // namespace sky
