#!/usr/bin/env python3
"""Writes every in-level sprite and rig from the generators beside it.

Usage: tools/artgen/artgen.py    (then tools/artsheet/artsheet draws the contact sheets)
"""
import enemies
import fighters
import sprites

if __name__ == "__main__":
    fighters.build()
    enemies.build()
    sprites.build()
