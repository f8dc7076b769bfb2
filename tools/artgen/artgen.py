#!/usr/bin/env python3
"""Writes every in-level sprite and rig from the generators beside it: fighters, enemies, bosses, sprites.

Usage: tools/artgen/artgen.py    (then tools/artsheet/artsheet draws the contact sheets)
"""
import bosses
import enemies
import fighters
import level_bosses
import sprites

if __name__ == "__main__":
    fighters.build()
    enemies.build()
    level_bosses.build()
    bosses.build()
    sprites.build()
