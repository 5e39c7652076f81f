"""Draws an element's label from the label table onto a frame."""

from labels import label
from text import outline


def draw_label(canvas, book, name, colour, dy=0.0):
    canvas.shape(outline(book, label(name), 0, dy), colour)
