// The texts of the business profile window, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'What kind of business?': { lg: 'Bizinensi ya kika ki?', sw: 'Ni biashara ya aina gani?' },
  'Business name': { lg: 'Erinnya lya bizinensi', sw: 'Jina la biashara' },
  'Back': { lg: 'Ddayo', sw: 'Rudi' },
  'Your name': { lg: 'Erinnya lyo', sw: 'Jina lako' },
  'Business phone': { lg: 'Essimu ya bizinensi', sw: 'Simu ya biashara' },
  'How customers pay you': { lg: 'Bakasitoma bwe bakusasula', sw: 'Jinsi wateja wanavyokulipa' },
  '\u201cHow customers pay you\u201d is printed on invoices and payment reminders. Everything here stays on this device.': {
    lg: '\u201cBakasitoma bwe bakusasula\u201d kiwandiikibwa ku invoyisi ne ku bijjukizo by\'okusasula. Byonna wano bisigala ku kyuma kino.',
    sw: '\u201cJinsi wateja wanavyokulipa\u201d huchapishwa kwenye ankara na vikumbusho vya malipo. Kila kitu hapa kinabaki kwenye kifaa hiki.',
  },
  'Shop or kiosk': { lg: 'Edduuka oba kiyosiki', sw: 'Duka au kioski' },
  'Online seller': { lg: 'Atundira ku yintaneeti', sw: 'Muuzaji mtandaoni' },
  'Services': { lg: 'Obuweereza', sw: 'Huduma' },
  'Farm or produce': { lg: 'Faamu oba ebirime', sw: 'Shamba au mazao' },
  'Other': { lg: 'Ebirala', sw: 'Nyingine' },
});
