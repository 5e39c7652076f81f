"""What each frame of a state sprite shows, in the order the elements pick frames."""

from dataclasses import dataclass


@dataclass(frozen=True)
class State:
    on: bool = False
    pressed: bool = False
    hovered: bool = False


# off, on, pressed+off, pressed+on, hovered+off, hovered+on
TOGGLE = [State(), State(on=True), State(pressed=True), State(True, True),
          State(hovered=True), State(True, hovered=True)]
# normal, pressed, hovered
PUSH = [State(), State(pressed=True), State(hovered=True)]
