"""The texture makers of tools/textures.py: one module per family of surfaces, each exporting
TEXTURES (name to a function returning (width, height, RGBA bytes)). Modules whose names start
with an underscore are the shared drawing kit, not textures."""
