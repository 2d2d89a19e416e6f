// The texts of the receipt-photo, Luganda-voice and update cards, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('helper_cards', {
  'Receipt photos': { lg: 'Ebifaananyi bya lisiiti', sw: 'Picha za risiti' },
  'Take a photo of a paper receipt and Tindo fills in the amount, date and shop for you to check. The photo is read by {reader}. Only the photo is sent, never your books.': {
    lg: 'Kuba ekifaananyi kya lisiiti ey\'olupapula, Tindo ejjuze omuwendo, olunaku n\'edduuka, ggwe okikebere. Ekifaananyi kisomebwa {reader}. Ekifaananyi kyokka kye kisindikibwa, ebitabo byo tebisindikibwa.',
    sw: 'Piga picha ya risiti ya karatasi na Tindo itajaza kiasi, tarehe na duka ili uyakague. Picha inasomwa na {reader}. Picha pekee ndiyo inatumwa, kamwe si vitabu vyako.',
  },
  'Velmora\'s Ask Tindo service': { lg: 'empeereza ya Velmora eya Buuza Tindo', sw: 'huduma ya Uliza Tindo ya Velmora' },
  'the same service that answers Ask Tindo': {
    lg: 'empeereza y\'emu eddamu mu Buuza Tindo',
    sw: 'huduma ile ile inayojibu Uliza Tindo',
  },
  'Read receipt photos': { lg: 'Soma ebifaananyi bya lisiiti', sw: 'Soma picha za risiti' },
  'Receipt photos on': { lg: 'Ebifaananyi bya lisiiti biri ku', sw: 'Picha za risiti zimewashwa' },
  'Receipt photos off': { lg: 'Ebifaananyi bya lisiiti biggiddwako', sw: 'Picha za risiti zimezimwa' },
  'Reading receipt photos is off. Turn it on in Settings, under Receipt photos.': {
    lg: 'Okusoma ebifaananyi bya lisiiti kuggiddwako. Kuteeke ku mu Nteekateeka, wansi wa Ebifaananyi bya lisiiti.',
    sw: 'Kusoma picha za risiti kumezimwa. Kiwashe kwenye Mipangilio, chini ya Picha za risiti.',
  },

  'Luganda voice': { lg: 'Eddoboozi ery\'Oluganda', sw: 'Sauti ya Kiganda' },
  'With a Sunbird AI account, Ask Tindo can read its answers aloud in Luganda, and you can speak your question in Luganda. The answer text, or your recording, is sent to Sunbird AI in Uganda.': {
    lg: 'Ng\'olina akawunti ya Sunbird AI, Buuza Tindo esobola okusoma eby\'okuddamu byayo mu ddoboozi mu Luganda, era osobola okwogera ekibuuzo kyo mu Luganda. Ebigambo by\'okuddamu, oba ddoboozi lyo lye wakwata, bisindikibwa eri Sunbird AI mu Uganda.',
    sw: 'Ukiwa na akaunti ya Sunbird AI, Uliza Tindo inaweza kusoma majibu yake kwa sauti kwa Kiganda, na unaweza kuuliza swali lako kwa Kiganda. Maandishi ya jibu, au rekodi yako, hutumwa kwa Sunbird AI nchini Uganda.',
  },
  'On. A Sunbird AI token is saved.': {
    lg: 'Kiri ku. Akabonero ka Sunbird AI katereke.',
    sw: 'Imewashwa. Tokeni ya Sunbird AI imehifadhiwa.',
  },
  'Off. Paste your Sunbird AI access token to turn it on.': {
    lg: 'Kiggiddwako. Teekamu akabonero ko aka Sunbird AI okukiteeka ku.',
    sw: 'Imezimwa. Bandika tokeni yako ya Sunbird AI ili kuiwasha.',
  },
  'Paste a new token to replace it': { lg: 'Teekamu akabonero akapya okukakyusa', sw: 'Bandika tokeni mpya kuibadilisha' },
  'Sunbird AI access token': { lg: 'Akabonero ka Sunbird AI', sw: 'Tokeni ya Sunbird AI' },
  'Paste the token first': { lg: 'Sooka oteekemu akabonero', sw: 'Bandika tokeni kwanza' },
  'Luganda voice is on': { lg: 'Eddoboozi ery\'Oluganda liri ku', sw: 'Sauti ya Kiganda imewashwa' },
  'Luganda voice is off': { lg: 'Eddoboozi ery\'Oluganda liggiddwako', sw: 'Sauti ya Kiganda imezimwa' },

  'Updates': { lg: 'Ebipya', sw: 'Masasisho' },
  'A newer Tindo is ready.': { lg: 'Tindo empya etuuse.', sw: 'Tindo mpya iko tayari.' },
  'A newer Tindo is ready. Open Settings to update.': {
    lg: 'Tindo empya etuuse. Ggulawo Enteekateeka ogiteekeko.',
    sw: 'Tindo mpya iko tayari. Fungua Mipangilio kusasisha.',
  },
  'Update now': { lg: 'Giteekako kati', sw: 'Sasisha sasa' },
  'Tindo downloads the new version from Velmora, checks it really is from Velmora, installs it and opens again. Your books are not touched.': {
    lg: 'Tindo ewanula empya okuva ewa Velmora, ekakasa nti ddala eva ewa Velmora, n\'egiteekako era n\'eddamu okuggulawo. Ebitabo byo tebikwatibwako.',
    sw: 'Tindo inapakua toleo jipya kutoka Velmora, inahakikisha kweli limetoka Velmora, inalisakinisha na kufunguka tena. Vitabu vyako haviguswi.',
  },
  'You have the newest Tindo.': { lg: 'Olina Tindo esinga obupya.', sw: 'Una Tindo mpya kabisa.' },
  'Tindo looks for a newer version when it opens.': {
    lg: 'Tindo enoonya empya buli lw\'eggulawo.',
    sw: 'Tindo hutafuta toleo jipya inapofunguka.',
  },
  'Check for updates': { lg: 'Noonya ebipya', sw: 'Angalia masasisho' },
  'Downloading…': { lg: 'Ewanula…', sw: 'Inapakua…' },
  'Checking…': { lg: 'Enoonya…', sw: 'Inaangalia…' },
});
