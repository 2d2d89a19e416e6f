// The texts of History, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Everything added, changed or deleted in Tindo on this device, newest first': {
    lg: 'Buli ekyayongerwako, ekyakyusibwa oba ekyasangulwawo mu Tindo ku kyuma kino, ebipya okusooka',
    sw: 'Kila kilichoongezwa, kubadilishwa au kufutwa kwenye Tindo katika kifaa hiki, vipya kwanza',
  },
  'Show': { lg: 'Laga', sw: 'Onyesha' },
  'Everything': { lg: 'Byonna', sw: 'Kila kitu' },
  'Clients': { lg: 'Bakasitoma', sw: 'Wateja' },
  'Bills': { lg: 'Ebisale', sw: 'Bili' },
  'Goals': { lg: 'Ebiruubirirwa', sw: 'Malengo' },
  'Invoices': { lg: 'Invoyisi', sw: 'Ankara' },
  'Added': { lg: 'Kyayongeddwako', sw: 'Imeongezwa' },
  'Changed': { lg: 'Kyakyusiddwa', sw: 'Imebadilishwa' },
  'Put back': { lg: 'Kizzeeyo', sw: 'Rudisha' },
  'Show older': { lg: 'Laga ebikadde', sw: 'Onyesha za zamani' },
  'Nothing here yet': { lg: 'Tewali kintu wano kati', sw: 'Bado hakuna kitu hapa' },
  'Each time you add, change or delete something, it shows up here.': {
    lg: "Buli lw'oyongerako, okyusa oba osangulawo ekintu, kirabikira wano.",
    sw: 'Kila unapoongeza, kubadilisha au kufuta kitu, kinaonekana hapa.',
  },
});
