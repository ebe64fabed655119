// Scripts for the game's scripted driver, played by the desktop, browser and
// Windows builds alike: the same script must print the same JSON lines and
// leave the same save file on each.
export const TO_TITLE = 'await TOP 6\n';
export const START = 'press ButtonStart\nawait KELBO 3\n';
// The opening story: a tap completes a line, the next one advances it.
export const THROUGH_STORY = 'wait 0.4\ntap\n'.repeat(40) + 'await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n';
// A new game: the title, start, the opening story, a hand and a tap.
export const FIRST = TO_TITLE + 'dump\n' + START + THROUGH_STORY + 'dump\npress ButtonL\ntap\ndump\n';
// The next start: the saved game loads.
export const RELOAD = TO_TITLE + START + 'frames 2\ndump\n';
// A later start that plays on, with the sounds heard.
export const AGAIN = TO_TITLE + 'dump\n' + START + 'frames 2\ndump\npress ButtonR\ntap\ndump\nsounds\n';
// Start on a damaged save: the title stays, with the message.
export const DAMAGED = TO_TITLE + 'press ButtonStart\nwait 1\ndump\nshow TextLoadError\n';
