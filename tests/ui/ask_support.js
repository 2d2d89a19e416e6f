// Shared steps of the Ask Tindo browser tests.
'use strict';

// Waits until no question is on its way and the screen shows the finished chat.
function answered(page) {
  return page.waitForFunction(() => state.page === 'ask' && !state.chatBusy && !document.querySelector('.typing') &&
    document.querySelectorAll('#chatLog .ask-msg').length === state.chat.length);
}

async function ask(page, text) {
  await page.locator('#chatInput').fill(text);
  await page.locator('#chatInput').press('Enter');
  await answered(page);
}

module.exports = { answered, ask };
